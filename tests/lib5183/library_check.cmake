# The installed library serves C callers and needs only libc. Takes LIBRARY, HEADERS, C_COMPILER and READELF.
file(GLOB headers ${HEADERS}/lib5183/*.h)
foreach(header IN LISTS headers)
    execute_process(COMMAND ${C_COMPILER} -std=c11 -Wall -Wextra -Werror -fsyntax-only -I${HEADERS} -include ${header}
        -xc /dev/null COMMAND_ERROR_IS_FATAL ANY)
endforeach()

execute_process(COMMAND ${READELF} --wide --dynamic --dyn-syms ${LIBRARY} OUTPUT_VARIABLE dynamic
    COMMAND_ERROR_IS_FATAL ANY)
string(REGEX MATCHALL "Shared library: .[^]]*." needed "${dynamic}")
list(FILTER needed EXCLUDE REGEX "libc\\.so|ld-linux")
string(REGEX MATCHALL " _Z[^\n]*" mangled "${dynamic}")
if(needed OR mangled)
    message(FATAL_ERROR "${LIBRARY} needs more than libc or shows C++ names: ${needed} ${mangled}")
endif()
