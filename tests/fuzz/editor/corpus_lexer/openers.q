?if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
if (a)
select (x)
case 1
default
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
end
