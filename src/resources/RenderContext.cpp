// The render context's operations.
#include "resources/RenderContext.h"

namespace resources {

RenderContext::RenderContext()
    : view(base::MatrixLookAtLH({0.0f, 0.0f, -1.0f}, {0.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f})) {}

RenderContext& TheRenderContext() {
  static RenderContext context;
  return context;
}

}  // namespace resources
