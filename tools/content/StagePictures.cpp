#include "Pictures.h"
namespace content_tool {
void writeStagePictures(const std::filesystem::path&) {}
}
