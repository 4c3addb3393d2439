; TALVOEX.CMD - the commands other nodes may run by mail, one prefix a line.
; Anyone who can get a message into the inbound area can claim to be a node
; marked [P], and a prefix lets through whatever follows it. Keep to prefixes
; whose every continuation is harmless. The line "RUN TALVOU S CHECK" in a
; message from a node with [P] in its entry runs the system check here.
; A prefix that ends before the address or the file names (such as
; "RUN TALVOU P") lets the sender choose them: the program then attaches only
; files of the Kivran area, never KIVRAN.RAW, KIVRAN.CFG, TALVO.KEY,
; TALVOEX.CMD or a copy of them, and takes no wildcards, but any other file
; there (other nodes' waiting mail, KIVRAN.IDX) can still be sent.
RUN TALVOU S CHECK
