# Writes the man page kelmar-solve(1) from the text of kelmar-solve --help,
# so that the two cannot say different things. Run at build time:
#   cmake -DSOLVE=path/to/kelmar-solve -DOUT=kelmar-solve.1 -DVERSION=1.0 -P ManPage.cmake
execute_process(COMMAND ${SOLVE} --help OUTPUT_VARIABLE help RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "kelmar-solve --help failed (${status})")
endif()
# The help is shown as it is written (no filling): a backslash is roff's
# escape, a plain "-" may be set as a hyphen (options must stay copyable),
# and a line that begins with a dot or an apostrophe would be a request.
string(REPLACE "\\" "\\e" help "${help}")
string(REPLACE "-" "\\-" help "${help}")
string(REGEX REPLACE "(^|\n)([.'])" "\\1\\\\&\\2" help "${help}")
file(WRITE ${OUT}
  "'\\\" -*- coding: utf-8 -*-\n"
  ".TH KELMAR-SOLVE 1 \"\" \"Kelmar ${VERSION}\" \"Commandes\"\n"
  ".SH NOM\n"
  "kelmar-solve \\- résout des triangles sphériques, un à la fois ou par tableaux\n"
  ".SH DESCRIPTION\n"
  ".nf\n"
  "${help}"
  ".fi\n")
