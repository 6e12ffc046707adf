-- As r4-01, in update (the frame budget, 30 ms): the heap is made in the main chunk.
keep = {}
for i = 1, 300000 do keep[i] = {i} end
function update(dt)
  collectgarbage("setpause", 0)
  collectgarbage("setstepmul", 2147483647)
  while true do local t = {} end
end
