# The layer check's own test, run by ctest (LayerCheck.*) with a layer's
# folder and the folders its zorb_layer() names: a file of that layer that
# includes REFUSED, a header of a folder it does not name, fails the check,
# which names the file and the include; the same file without that include
# passes.
#   cmake -DLAYER=<folder> -DALLOWED=<folders;...> -DREFUSED=<header>
#         -DWORK=<empty directory> -P layer_check_test.cmake
cmake_minimum_required(VERSION 3.20)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
set(named_includes)
foreach(folder ${ALLOWED})
  string(APPEND named_includes "#include \"${folder}/named.h\"\n")
endforeach()

function(run_check file out_result out_output)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -DLAYER=${LAYER} "-DALLOWED=${ALLOWED}" "-DFILES=${file}"
            -DSTAMP=${WORK}/stamp -P ${CMAKE_CURRENT_LIST_DIR}/layer_check.cmake
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  set(${out_result} ${result} PARENT_SCOPE)
  set(${out_output} "${output}" PARENT_SCOPE)
endfunction()

set(refused ${WORK}/refused.cc)
file(WRITE ${refused} "${named_includes}#include <string>\n  #  include \"${REFUSED}\"\n")
run_check(${refused} result output)
if(result EQUAL 0 OR EXISTS ${WORK}/stamp)
  message(FATAL_ERROR "The check let ${LAYER}/ include ${REFUSED}:\n${output}")
endif()
string(FIND "${output}" "${refused}: includes \"${REFUSED}\"" at)
if(at EQUAL -1)
  message(FATAL_ERROR "The refusal does not name ${refused} and ${REFUSED}:\n${output}")
endif()
string(FIND "${output}" "named.h" at)
if(NOT at EQUAL -1)
  message(FATAL_ERROR "The check refused an include of a layer ${LAYER}/ names:\n${output}")
endif()

set(named ${WORK}/named.cc)
file(WRITE ${named} "${named_includes}")
run_check(${named} result output)
if(NOT result EQUAL 0 OR NOT EXISTS ${WORK}/stamp)
  message(FATAL_ERROR "The check refused ${LAYER}/'s includes of the layers it names:\n${output}")
endif()
message(STATUS "${LAYER}/ may not include ${REFUSED}: refused")
