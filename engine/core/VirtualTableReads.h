#pragma once

// The frame, motion and draw steps take FlxSprite's and FlxObject's own bodies in line when the
// object's class keeps them, which GCC can read from the object's virtual table (its bound member
// pointer conversion). Where that is not available, or while `enabled` is false, the steps make
// the plain virtual calls: tests turn it off to run that road on every compiler.
namespace flixel::virtualTableReads {

#if defined(__GNUC__) && !defined(__clang__)
inline constexpr bool kAvailable = true;
#else
inline constexpr bool kAvailable = false;
#endif

inline bool enabled = kAvailable;

// True when the steps may read the virtual table now.
inline bool active() {
    return kAvailable && enabled;
}

// Sets `enabled` for a scope, then puts the value before back.
class SetTo {
public:
    explicit SetTo(bool value) : before_(enabled) { enabled = value; }
    ~SetTo() { enabled = before_; }
    SetTo(const SetTo&) = delete;
    SetTo& operator=(const SetTo&) = delete;

private:
    bool before_;
};

}  // namespace flixel::virtualTableReads
