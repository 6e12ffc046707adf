#pragma once

#include <string>

#include "engine/addons/ui/FlxUI.h"
#include "engine/addons/ui/FlxUICheckBox.h"
#include "engine/addons/ui/Xml.h"

namespace flixel::addons::ui {

// The picture of a check box's or radio button's box or mark, as the check-box and radio-group
// elements read it: the graphic of `src` when one is given, else the sprite (a nine-slice one when
// it says so) of the element's child of that name, else none.
FlxUICheckBox::Art loadCheckArt(FlxUI& ui, const Xml& data, const std::string& src, const char* childName);

}  // namespace flixel::addons::ui
