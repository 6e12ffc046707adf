#include "Pictures.h"
namespace content_tool {
void writeCharacterPictures(const std::filesystem::path&) {}
}
