; TALVOEX.CMD - the commands other nodes may run by mail, one prefix a line.
; Anyone who can get a message into the inbound area can claim to be a node
; marked [P], and a prefix lets through whatever follows it. Keep to prefixes
; whose every continuation is harmless. For example, a poll to one node:
;   RUN TALVOU G 12/400
; lets the line "RUN TALVOU G 12/400" send node 12/400 a poll. A prefix that
; ends before the address or the file names (such as "RUN TALVOU P") lets
; the sender choose them: such a program then attaches only files of the
; Kivran area, never KIVRAN.RAW, KIVRAN.CFG, TALVO.KEY, TALVOEX.CMD or a copy
; of them, and no wildcards, but any other file there can still be sent.
RUN TALVOU G 12/400
