#include "Pictures.h"
namespace content_tool {
void writeMenuPictures(const std::filesystem::path&) {}
}
