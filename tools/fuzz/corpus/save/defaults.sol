{
 "format": "qvg-store",
 "version": 1,
 "data": {
  "r": {
   "downscroll": false,
   "dfjk": false,
   "songPosition": false,
   "fps": false,
   "changedHit": false,
   "botplay": false,
   "optimize": false,
   "accuracyDisplay": true,
   "watermark": true,
   "ghost": true,
   "distractions": true,
   "flashing": true,
   "camzoom": true,
   "offset": {
    "i": 0
   },
   "changedHitX": {
    "i": -1
   },
   "changedHitY": {
    "i": -1
   },
   "fpsCap": {
    "i": 120
   },
   "scrollSpeed": {
    "i": 1
   },
   "frames": {
    "i": 10
   },
   "accuracyMod": {
    "i": 1
   }
  }
 }
}