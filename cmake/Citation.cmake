# The citation printed at the head of every report and in the worksheet's
# description. Whoever ships the program supplies the publication; the
# default only describes the methods and names no publication.
set(VORNEX_CITATION_LINE_1
  " A multiple regression equation built from a control sample's summary statistics;"
  CACHE STRING "First citation line of the report heading (begins with one blank)")
set(VORNEX_CITATION_LINE_2
  " a test of the discrepancy between a single case's obtained score and the score the equation predicts;"
  CACHE STRING "Second citation line of the report heading (begins with one blank)")
set(VORNEX_CITATION_LINE_3
  " and interval estimates for that discrepancy from the non-central t distribution."
  CACHE STRING "Third citation line of the report heading (begins with one blank)")
set(VORNEX_DESCRIPTION_CITATION
  "Vornex.exe implements methods for comparing a single case with a control sample: a multiple regression equation built from the sample's summary statistics, a test of the discrepancy between the case's obtained and predicted scores, and interval estimates from the non-central t distribution."
  CACHE STRING "Citation sentence at the head of the worksheet's description")

# Escape for a C++ string literal.
function(vornex_cxx_string out value)
  string(REPLACE "\\" "\\\\" value "${value}")
  string(REPLACE "\"" "\\\"" value "${value}")
  set(${out} "${value}" PARENT_SCOPE)
endfunction()
