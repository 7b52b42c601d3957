# Run by the build before each layer's library: every quoted include in the
# layer's own files (its tests aside) names the layer's own folder or the
# folder of a layer its zorb_layer() names, so that an include against the
# layer order, or past a layer to one further down that is not named, fails
# the build. (cmake/layer_check_test.cmake shows it refusing one.)
#   cmake -DLAYER=<folder> -DALLOWED=<folders;...> -DFILES=<files;...>
#         -DSTAMP=<file> -P layer_check.cmake
cmake_minimum_required(VERSION 3.20)
set(wrong)
foreach(file ${FILES})
  file(STRINGS ${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]+\"")
  foreach(line ${includes})
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]+\"([^\"]*)\".*" "\\1" included "${line}")
    string(REGEX REPLACE "/[^/]*$" "" folder "${included}")
    # tools/parts/x.h names the folder tools/parts.
    if(NOT folder IN_LIST ALLOWED)
      list(APPEND wrong "${file}: includes \"${included}\"")
    endif()
  endforeach()
endforeach()
if(wrong)
  list(JOIN ALLOWED " " named)
  list(JOIN wrong "\n  " shown)
  message(FATAL_ERROR "${LAYER}/ may include only its own folder and the layers it names (${named}):\n  ${shown}")
endif()
file(TOUCH ${STAMP})
