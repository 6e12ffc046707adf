#pragma once

// The song scene's names for its characters and health icons.
#include "Boyfriend.h"
#include "Character.h"
#include "HealthIcon.h"

using SceneCharacter = Character;
using ScenePlayer = Boyfriend;
using SceneIcon = HealthIcon;
