/*
 * Hands out listener identities told apart by a serial that starts at 1.
 */
#include "engine/util/FlxSignal.h"

namespace flixel::util {

FlxListenerId FlxListenerId::unique() {
    static uint64_t next = 0;
    FlxListenerId id;
    id._kind = Kind::Unique;
    id._serial = ++next;
    return id;
}

}  // namespace flixel::util
