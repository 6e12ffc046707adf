{"format":"qvg-store","version":1,"data":{"r":{"frames":{"f":"nan"}}}}
