; TALVOLIB.CTL - rules for filing library messages into library files.
; Each rule is a LIBMATCH= line with the text to look for in the header
; lines (From:, Date:, Subj:) and, right after it, a LIBNAME= line naming
; the library file (.LIB is added).  The first rule that matches wins.
; Other lines are comments.  A line MOVE would move the messages out of the
; message library instead of copying them.
LIBMATCH=MEETING
LIBNAME=MEETINGS
LIBMATCH=FROM: TOM LIND
LIBNAME=LIGHTHSE
