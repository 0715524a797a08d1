# MinGW for the processor in PHONE_WINDOWS_CPU: i686 is what ships, x86_64 is what Wine can run anywhere.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_TRY_COMPILE_PLATFORM_VARIABLES PHONE_WINDOWS_CPU)
set(CMAKE_C_COMPILER ${PHONE_WINDOWS_CPU}-w64-mingw32-gcc-win32)
set(CMAKE_CXX_COMPILER ${PHONE_WINDOWS_CPU}-w64-mingw32-g++-win32)
set(CMAKE_RC_COMPILER ${PHONE_WINDOWS_CPU}-w64-mingw32-windres)
