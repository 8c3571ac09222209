[playlist]
File1=/music/a.mp3
Title1=A
file10 = b.mp3
File2=c.wav
NumberOfEntries=3
Version=2
