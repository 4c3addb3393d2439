; TALVOEX.CMD - the commands other nodes may run by mail, one prefix a line.
; A message line "RUN TALVOU P 12/400" from a node with [P] in its entry
; runs "TALVOU P 12/400".
RUN TALVOU P
