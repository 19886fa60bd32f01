// Writing frame packages with the document writer.
#include "picturegen/FramePackage.h"

#include "document/CompositeEncodings.h"
#include "document/DocumentWriter.h"

namespace picturegen {

std::vector<std::uint8_t> FramePackage(const std::vector<float>& frameTimes,
                                       const std::vector<SpriteCanvas>& frames,
                                       const std::u16string& baseName) {
  std::vector<DocFileData> files;
  for (std::size_t i = 0; i < frames.size(); ++i) {
    DocFileData file;
    // Names count from 1: frame 0 becomes `baseName`-1.png. The digits are plain ASCII, so copying
    // the chars widens them unchanged.
    const std::string number = std::to_string(i + 1);
    file.name = baseName + u"-" + std::u16string(number.begin(), number.end()) + u".png";
    const auto png = frames[i].PngBytes();
    file.bytes.assign(png.begin(), png.end());
    files.push_back(std::move(file));
  }
  DocumentWriter writer;
  // The writes set the layout: frame times first, then the files. Nothing checks that the time
  // count matches the frame count.
  document::WriteFloatVector(writer, frameTimes);
  document::WriteFileDataVector(writer, files);
  return writer.bytes();
}

}  // namespace picturegen
