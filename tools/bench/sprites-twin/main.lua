-- The sprite benchmark's scene in a general 2-D engine, for a ratio measured in the same run:
-- N 64 x 64 sprites from one 1024 x 1024 atlas of 256 frames, each moving and bouncing off the
-- window edges, turning, scaled about the frame centre, tinted and translucent, animated at 60 fps.
-- Prints the median of update, draw and present (no-op GL: GALLIUM_NOOP=1) in ns per sprite.
--   SDL_VIDEODRIVER=offscreen GALLIUM_NOOP=1 love tools/bench/sprites-twin N [frames]
-- (the ratio to compare: bench_sprites --gl N under GALLIUM_NOOP=1, same run).
local N, FRAMES = 10000, 200
local W, H = 1280, 720
local atlas, quads, sprites = nil, {}, {}
local times = {}
function love.load(arg)
  N = tonumber(arg[1]) or N
  FRAMES = tonumber(arg[2]) or math.max(11, math.min(2001, math.floor(3000000 / N)))
  local data = love.image.newImageData(1024, 1024)
  data:mapPixel(function() return 1, 1, 1, 1 end)
  atlas = love.graphics.newImage(data)
  for i = 0, 255 do
    quads[i + 1] = love.graphics.newQuad((i % 16) * 64, math.floor(i / 16) * 64, 64, 64, 1024, 1024)
  end
  love.math.setRandomSeed(7)
  local r = love.math.random
  for i = 1, N do
    local k = 0.45 + r() * 0.1
    sprites[i] = {x = r() * (W - 64), y = r() * (H - 64), vx = r() * 400 - 200, vy = r() * 400 - 200,
      a = r() * 2 * math.pi, va = (r() * 360 - 180) * math.pi / 180, s = k,
      cr = r(), cg = r(), cb = r(), ca = 0.5 + r() * 0.5, f = (i - 1) % 256, t = 0}
  end
end
local function update(dt)
  for i = 1, N do
    local s = sprites[i]
    s.x = s.x + s.vx * dt; s.y = s.y + s.vy * dt; s.a = s.a + s.va * dt
    s.t = s.t + dt
    while s.t >= 1 / 60 do s.t = s.t - 1 / 60; s.f = (s.f + 1) % 256 end
    if (s.x < 0 and s.vx < 0) or (s.x > W - 64 and s.vx > 0) then s.vx = -s.vx end
    if (s.y < 0 and s.vy < 0) or (s.y > H - 64 and s.vy > 0) then s.vy = -s.vy end
  end
end
local function draw()
  local g = love.graphics
  for i = 1, N do
    local s = sprites[i]
    g.setColor(s.cr, s.cg, s.cb, s.ca)
    g.draw(atlas, quads[s.f + 1], s.x + 32, s.y + 32, s.a, s.s, s.s, 32, 32)
  end
end
function love.run()
  love.load(love.arg.parseGameArguments(arg))
  local timer, g = love.timer, love.graphics
  local frame = 0
  return function()
    love.event.pump()
    for name in love.event.poll() do if name == "quit" then return 0 end end
    local t0 = timer.getTime()
    update(1 / 60)
    g.origin(); g.clear(0, 0, 0, 1)
    draw()
    g.present()
    local t1 = timer.getTime()
    frame = frame + 1
    if frame > 20 then times[#times + 1] = (t1 - t0) * 1e9 / N end
    if #times >= FRAMES then
      table.sort(times)
      print(string.format("twin N=%d frames=%d update+draw+present %.1f ns/sprite", N, #times, times[math.floor(#times / 2) + 1]))
      return 0
    end
  end
end
