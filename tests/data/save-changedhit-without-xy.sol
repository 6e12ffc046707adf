{"format":"qvg-store","version":1,"data":{"r":{"changedHit":true}}}
