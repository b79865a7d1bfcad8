# The layer check of the real tree with one more file in the results layer,
# src/results/upward_probe.cpp, which includes INCLUDE (a header of the
# toolkit or of a screen): the check must refuse it. The tree (README.md and
# the sources of src/ and tools/) is copied to WORK_DIR first, so the
# check reads the README's own table.
#
#   cmake -DSOURCE_DIR=<tree> -DWORK_DIR=<folder> -DINCLUDE=tui/toolkit.h -P tests/layers/results_upward.cmake

if(NOT SOURCE_DIR OR NOT WORK_DIR OR NOT INCLUDE)
  message(FATAL_ERROR "results_upward: give -DSOURCE_DIR, -DWORK_DIR and -DINCLUDE")
endif()
set(check "${SOURCE_DIR}/cmake/check_layers.cmake")
file(REMOVE_RECURSE "${WORK_DIR}")
file(COPY "${SOURCE_DIR}/README.md" DESTINATION "${WORK_DIR}")
file(COPY "${SOURCE_DIR}/src" "${SOURCE_DIR}/tools" DESTINATION "${WORK_DIR}"
     FILES_MATCHING PATTERN "*.h" PATTERN "*.cpp")
if(NOT EXISTS "${WORK_DIR}/src/results/ranking_lines.h" OR NOT EXISTS "${WORK_DIR}/src/${INCLUDE}")
  message(FATAL_ERROR "results_upward: the copy lacks src/results or src/${INCLUDE}")
endif()
file(WRITE "${WORK_DIR}/src/results/upward_probe.cpp"
     "#include \"results/ranking_lines.h\"\n#include \"${INCLUDE}\"\n")
set(SOURCE_DIR "${WORK_DIR}")
include("${check}")
