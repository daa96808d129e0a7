# Writes a manual page from a program's --help text: the first paragraph (the usage lines) as
# the synopsis, the rest as the description, kept as the program lays it out.
#   cmake -DPROGRAM=path -DNAME=tavrel -DSUMMARY="..." -DVERSION=x.y.z -DOUT=tavrel.1 -P ManPage.cmake
execute_process(COMMAND ${PROGRAM} --help OUTPUT_VARIABLE help RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} --help ended with ${result}")
endif()

# roff: a backslash is written \e, and a line may not begin with a dot or an apostrophe.
string(REPLACE "\\" "\\e" help "${help}")
string(REGEX REPLACE "(^|\n)([.'])" "\\1\\\\&\\2" help "${help}")
string(REGEX REPLACE "-" "\\\\-" help "${help}")

string(FIND "${help}" "\n\n" split)
string(SUBSTRING "${help}" 0 ${split} synopsis)
math(EXPR rest "${split} + 2")
string(SUBSTRING "${help}" ${rest} -1 description)
string(REGEX REPLACE "^Usage: " "" synopsis "${synopsis}")
string(REGEX REPLACE "\n +Usage: |\n +" "\n" synopsis "${synopsis}")

string(TOUPPER "${NAME}" title)
file(WRITE ${OUT}
".TH ${title} 1 \"\" \"${NAME} ${VERSION}\" \"User Commands\"
.SH NAME
${NAME} \\- ${SUMMARY}
.SH SYNOPSIS
.nf
${synopsis}
.fi
.SH DESCRIPTION
.nf
${description}.fi
")
