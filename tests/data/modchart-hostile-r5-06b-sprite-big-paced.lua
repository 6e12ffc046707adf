-- makeSprite of a new 4096 x 4096 picture every 90 frames (1.5 s) and its destroySprite 60
-- frames later, no other host call, so the host allowance (refilled by a quarter of the time that
-- passes) is above zero at every call. The six pictures big0 ... big5 (the test's: 4096 x 4096,
-- well compressed, far within the bound of bytes) are used in turn: more than the decoded
-- pictures' budget keeps, so each would be decoded when asked, in the frame that asks.
-- frames: 1800
n, made = 0, 0
function update(dt)
  n = n + 1
  if n % 90 == 0 then
    made = made + 1
    makeSprite("big" .. (made % 6), "s" .. made, false)
    print("PROBE sprite " .. made .. " at " .. n)
  elseif n % 90 == 60 and made > 0 then
    destroySprite("s" .. made)
  end
end
