// The root's stored fields.
#include "player/DS_SlideShow_Light.h"

#include "document/ClassRegistry.h"

void DS_SlideShow_Light::Describe(FieldVisitor& fields) {
  document::DescribeList(fields, "slides", slides, [&](std::shared_ptr<DS_SlideContainer>& slide) {
    // The one slide class is the default, so a scene file may leave it out.
    if (!slide) slide = std::make_shared<DS_SlideContainer>();
    document::DescribeRecordByName(fields, slide, document::SlideRegistry(), "slide");
  });
  document::DescribeList(fields, "audioFiles", audioFiles, [&](std::shared_ptr<DS_AudioFile>& audioFile) {
    if (fields.Reading()) audioFile = std::make_shared<DS_AudioFile>();
    document::DescribeRecord(fields, *audioFile);
  });
}
