// The dial's matrix and its rectangle following size and centre.
#include "objects3d/AC_Static.h"

#include "objects3d/DS_ClockConstructor.h"
#include "render/DS_Frame.h"

namespace {

// The size is used directly as the scale factor, so 50 enlarges the dial fifty times.
base::Matrix Scaling(std::uint32_t size) {
  const float s = static_cast<float>(size);
  return base::MatrixScaling(s, s, s);
}

}  // namespace

// Both matrices start from the current values, and the observers attached afterwards keep them in
// step with later edits.
AC_Static::AC_Static(DS_ClockConstructor& owner)
    : constructor(owner),
      sizeMatrix(Scaling(owner.size.Value())),
      positionMatrix(base::MatrixTranslation(static_cast<float>(owner.clockRect.centerX.Value()),
                                             static_cast<float>(owner.clockRect.centerY.Value()), 0)),
      sizeObserver_(this, &AC_Static::SizeChanged),
      rectangleObserver_(this, &AC_Static::RectangleChanged) {
  sizeObserver_.Attach(&constructor.size);
  rectangleObserver_.Attach(&constructor.clockRect);
}

void AC_Static::Animate(DS_Frame& frame) {
  // Scaling is applied before the local matrix, and the move to the rectangle's centre after it.
  frame.combined = sizeMatrix * frame.local * positionMatrix;
}

void AC_Static::SizeChanged(std::uint32_t size) {
  constructor.PlaceRectangle();
  sizeMatrix = Scaling(size);
}

void AC_Static::RectangleChanged() {
  constructor.PlaceRectangle();
  // The centre is read after PlaceRectangle, so the translation follows whatever that call left in
  // clockRect.
  positionMatrix = base::MatrixTranslation(static_cast<float>(constructor.clockRect.centerX.Value()),
                                           static_cast<float>(constructor.clockRect.centerY.Value()), 0);
}
