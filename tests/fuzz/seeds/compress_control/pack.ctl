; outbound packing
PACK Z ZIPIT [1] [2]
UNPACK Z UNZIPIT [1]
pack a X
INBOUND K:\INBOUND
00120034 P
777 L
00120034 Q
nothing
00120034 A
; end
