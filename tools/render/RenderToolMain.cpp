// The vivistra-render program. Arguments arrive in UTF-16, so that any file name works.
#include <string>
#include <vector>

#include "base/WideString.h"
#include "tools/render/RenderTool.h"

int wmain(int argc, wchar_t** argv) {
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) {
    const std::wstring arg = argv[i];
    args.push_back(base::Utf16ToUtf8(std::u16string(arg.begin(), arg.end())));
  }
  return render::RunRenderTool(args);
}
