// The vivistra-scene program.
#include <string>
#include <vector>

#include "tools/scene/SceneTool.h"

// Drops argv[0] and returns the tool's exit code unchanged.
int main(int argc, char** argv) {
  return scene::RunSceneTool(std::vector<std::string>(argv + 1, argv + argc));
}
