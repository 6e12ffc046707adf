#include "Pictures.h"
namespace content_tool {
void writeAlphabet(const std::filesystem::path&) {}
}
