; filing rules
MOVE
LIBMATCH=FROM: TOM
LIBNAME=TOM
libmatch=subj: meeting
libname=meetings
LIBMATCH=
LIBNAME=ALL
