# Rebuilds the demo's symptom files demo/SYMPTOM/**/*.QD from their sources demo/KWT/**/*.KWT:
# PIVAR runs headless on a copy of each source directory (no cini.dir, so it converts in its
# current directory), and the files it writes replace those in demo/SYMPTOM. Run by the target
# demosymptoms:
#   cmake -DPIVAR=<pivar> -DDEMO=<demo dir> -DWORK=<work dir> -P demosymptoms.cmake
foreach(var PIVAR DEMO WORK)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "demosymptoms.cmake needs -D${var}=...")
  endif()
endforeach()
file(REMOVE_RECURSE ${WORK})
file(GLOB_RECURSE sources RELATIVE ${DEMO}/KWT ${DEMO}/KWT/*.KWT)
set(dirs "")
foreach(source ${sources})
  get_filename_component(dir "${source}" DIRECTORY)
  list(APPEND dirs "${dir}/")
endforeach()
list(REMOVE_DUPLICATES dirs)
set(count 0)
foreach(dir ${dirs})
  math(EXPR count "${count} + 1")
  set(work ${WORK}/${count})
  file(MAKE_DIRECTORY ${work})
  file(GLOB names RELATIVE ${DEMO}/KWT/${dir} ${DEMO}/KWT/${dir}*.KWT)
  # Entry k of the grid is k Rights from the first: every entry is converted, whatever the order.
  set(keys "ESC")
  set(rights "")
  foreach(name ${names})
    file(COPY ${DEMO}/KWT/${dir}${name} DESTINATION ${work})
    string(APPEND keys " ${rights}RET ESC")
    string(APPEND rights "RIGHT ")
  endforeach()
  file(WRITE ${work}/keys "${keys} F2\n")
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env --unset=DOSCON_SESSION --unset=DOSCON_PRN
            DOSCON_KEYS=${work}/keys DOSCON_SCREEN=${work}/screen ${PIVAR}
    WORKING_DIRECTORY ${work}
    RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "pivar stopped in ${DEMO}/KWT/${dir} (status ${status}); see ${work}/screen")
  endif()
  foreach(name ${names})
    string(REGEX REPLACE "\\..*$" ".QD" qd "${name}")
    if(NOT EXISTS ${work}/${qd})
      message(FATAL_ERROR "${DEMO}/KWT/${dir}${name} was not converted (a syntax error?); see ${work}/screen")
    endif()
    file(COPY ${work}/${qd} DESTINATION ${DEMO}/SYMPTOM/${dir})
  endforeach()
endforeach()
message(STATUS "demo/SYMPTOM rebuilt from demo/KWT")
