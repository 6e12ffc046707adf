-- One swap to a character whose atlas description a mod made huge (the opponent's own atlas
-- with 300,000 frames, about 43 MB, under the 64 MiB cap of a text), then every 120 frames
-- between it and mona.
-- frames: 900
n = 0
function update(dt)
  n = n + 1
  if n == 30 or n % 120 == 0 then
    changeDadCharacter(n % 240 == 0 and "mona" or "dad")
    print("PROBE swapped at " .. n)
  end
end
