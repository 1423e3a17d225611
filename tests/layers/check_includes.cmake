# Fails when an include points up the layers: a computing folder including from the
# platform layer, the windows or the shell, the base including any other folder, the
# report code including the plot code, a computing folder including a Qt header, or the
# platform layer including anything but the base.
#   cmake -DSOURCE_DIR=<the source tree> -P check_includes.cmake
cmake_minimum_required(VERSION 3.25)
set(computing base report water air plot circuit)
set(forbidden_base report water air plot circuit platform ui shell)
set(forbidden_report plot platform ui shell)
set(forbidden_water platform ui shell)
set(forbidden_air platform ui shell)
set(forbidden_plot report platform ui shell)
set(forbidden_circuit platform ui shell)
set(forbidden_platform report water air plot circuit ui shell)

set(faults "")
foreach(folder ${computing} platform)
  file(GLOB_RECURSE sources "${SOURCE_DIR}/src/${folder}/*.h" "${SOURCE_DIR}/src/${folder}/*.cpp")
  foreach(source ${sources})
    file(STRINGS "${source}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]")
    file(RELATIVE_PATH shown "${SOURCE_DIR}" "${source}")
    foreach(line ${includes})
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[\"<]([^\">]*)[\">].*" "\\1" header "${line}")
      string(REGEX REPLACE "/.*" "" top "${header}")
      if(NOT header STREQUAL top AND top IN_LIST forbidden_${folder})
        list(APPEND faults "${shown}: ${header}")
      elseif(folder IN_LIST computing AND header MATCHES "^Q[A-Za-z]*(/|$)")
        list(APPEND faults "${shown}: ${header} (Qt)")
      endif()
    endforeach()
  endforeach()
endforeach()

if(faults)
  list(JOIN faults "\n  " text)
  message(FATAL_ERROR "includes that point up the layers:\n  ${text}")
endif()
