; authorised prefixes
DIR
TYPE 
!comment

COPY
DEL 
