# The Windows stand-ins the end-to-end tests under wine and ./demo --windows
# run: the LORD stand-in, which runs each chosen command through cmd /c as
# the 32-bit LORDs do, and the sample module. cmd.exe is the command
# interpreter there, so the batch stand-in is not built; boards hand over
# their own connections, so neither is the telnet front.
file(GLOB tool_part_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tools/parts/*.cc)
list(FILTER tool_part_sources EXCLUDE REGEX "_test\\.cc$")
list(FILTER tool_part_sources EXCLUDE REGEX "${ZORB_OTHER_HOST_FILES}")
add_library(tool_parts STATIC ${tool_part_sources})
target_link_libraries(tool_parts PUBLIC platform)

foreach(tool lord sample_module)
  add_executable(${tool} ${CMAKE_SOURCE_DIR}/tools/${tool}.cc)
  target_link_libraries(${tool} PRIVATE tool_parts core)
  set_target_properties(${tool} PROPERTIES SUFFIX ".exe"
                        RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tools)
endforeach()

# The door kit's pieces that hold on every host run under wine as well: the
# telnet codec's table is the one the POSIX build's libtelnet passes.
if(TARGET zorb_unit_tests)
  target_sources(zorb_unit_tests PRIVATE ${CMAKE_SOURCE_DIR}/doorio/telnet_codec_test.cc)
  target_link_libraries(zorb_unit_tests PRIVATE doorio)
endif()
