# Rebuilds the demo's category texts and files from their sources: TESKORIN runs headless on
# copies of demo/category/ssource.txt and lsource.txt in a work directory, keeps its files (f.10)
# and hands over to BLOMET; the texts it writes replace demo/category/scateg.txt and lcateg.txt,
# the files BLOMET writes replace demo/aisign.bin and demo/ailoca.bin. Run by the target
# democategories:
#   cmake -DTESKORIN=<teskorin> -DDEMO=<demo dir> -DWORK=<work dir> -P democategories.cmake
# (BLOMET is the one beside TESKORIN.)
foreach(var TESKORIN DEMO WORK)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "democategories.cmake needs -D${var}=...")
  endif()
endforeach()
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
file(WRITE ${WORK}/keys "F10\n")
foreach(run "ssource;S;scateg.txt" "lsource;L;lcateg.txt")
  list(GET run 0 source)
  list(GET run 1 kind)
  list(GET run 2 text)
  file(COPY ${DEMO}/category/${source}.txt DESTINATION ${WORK})
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env --unset=DOSCON_SESSION --unset=DOSCON_PRN
            DOSCON_KEYS=${WORK}/keys DOSCON_SCREEN=${WORK}/screen
            ${TESKORIN} ${source}.txt ${kind} .
    WORKING_DIRECTORY ${WORK}
    RESULT_VARIABLE status)
  # A source with errors stops at the error screen, which the key file does not answer.
  if(NOT status EQUAL 0 OR NOT EXISTS ${WORK}/${text})
    message(FATAL_ERROR "teskorin or blomet stopped on ${DEMO}/category/${source}.txt (status ${status}); see ${WORK}/screen")
  endif()
endforeach()
file(COPY ${WORK}/scateg.txt ${WORK}/lcateg.txt DESTINATION ${DEMO}/category)
file(COPY ${WORK}/aisign.bin ${WORK}/ailoca.bin DESTINATION ${DEMO})
message(STATUS "demo/category/scateg.txt, lcateg.txt, demo/aisign.bin and ailoca.bin rebuilt")
