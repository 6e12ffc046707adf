{"format":"qvg-store","version":1,"data":{"r":{"frames":{"i":-2147483648}}}}
