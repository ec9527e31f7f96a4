#!/bin/sh
# The private speech output's voice: speech-dispatcher's generic module runs it for each
# message. It writes the message to the log ($COURSE_VOICE_LOG) when the speaking starts, stays
# busy about as long as a voice would take at COURSE_VOICE_CPS characters a second, and writes
# "end" when done; a message cut off by the reader never gets its "end".
# Log lines: MILLISECONDS start TEXT (its line breaks as \v), MILLISECONDS end.
log="${COURSE_VOICE_LOG:?}"
printf '%s start %s\n' "$(date +%s%3N)" "$(printf %s "$1" | tr '\n' '\v')" >>"$log"
sleep "$(printf %s "$1" | wc -m | awk -v cps="${COURSE_VOICE_CPS:-150}" '{ printf "%.3f", $1 / cps }')"
printf '%s end\n' "$(date +%s%3N)" >>"$log"
