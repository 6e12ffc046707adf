-- As r4-07, three 2 MB names a frame, for 2400 frames: run under a 6 GB address-space cap.
-- frames: 2400
-- watchdog: 60
base = string.rep("n", 2 * 1024 * 1024)
n = 0
function update(dt)
  for i = 1, 3 do
    n = n + 1
    local name = base .. n
    pcall(tweenCameraZoom, 1, 1000, name)
  end
  if n % 600 == 0 then print("PROBE tweens " .. n .. " lua_kb " .. math.floor(collectgarbage("count"))) end
end
