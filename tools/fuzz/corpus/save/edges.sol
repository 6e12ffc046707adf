{
 "format": "qvg-store",
 "version": 1,
 "data": {
  "r": {
   "offset": {
    "f": "-12.5"
   },
   "frames": {
    "f": "20.899999999999999"
   },
   "fpsCap": {
    "i": 290
   },
   "scrollSpeed": {
    "f": "4.0000000000000009"
   },
   "accuracyMod": "0",
   "changedHit": true,
   "upBind": "W"
  }
 }
}