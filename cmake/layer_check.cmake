# Run by the build before each layer's library: every quoted include in the
# layer's own files (its tests aside) names the layer's own folder or one of
# the folders below it, so that an include against the layer order fails the
# build.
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
  list(JOIN ALLOWED " " below)
  list(JOIN wrong "\n  " shown)
  message(FATAL_ERROR "${LAYER}/ may include only its own folder and those below it (${below}):\n  ${shown}")
endif()
file(TOUCH ${STAMP})
