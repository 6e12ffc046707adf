-- Two 8 MB strings joined again and again in update, the result interned already (it is kept):
-- each join copies and compares 16 MB and allocates nothing.
a = string.rep("x", 8 * 1024 * 1024)
b = string.rep("y", 8 * 1024 * 1024)
keep = a .. b
function update(dt) while true do local x = a .. b end end
