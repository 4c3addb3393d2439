; TALVORTE.CTL - routing by time slot.  Lines are upper-cased before they are
; read; lines that begin with no keyword (such as these) are ignored.
; From 08:00 to 17:59 the mail for the Valley Exchange is held;
TIMESLOT 08-17
MARKHOLD 7100
; from 18:00 to 23:59 it is released again.
TIMESLOT 18-23
MARKSEND 7100
