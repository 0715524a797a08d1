# The telephone's processor. scripts/arm-sysroot puts libpng and FreeType for it into build/arm-sysroot.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR arm)
set(CMAKE_C_COMPILER arm-linux-gnueabi-gcc)
set(CMAKE_CXX_COMPILER arm-linux-gnueabi-g++)
set(CMAKE_CXX_FLAGS_INIT -Wno-psabi)

cmake_path(SET PHONE_ARM_SYSROOT NORMALIZE ${CMAKE_CURRENT_LIST_DIR}/../build/arm-sysroot)
set(PHONE_ARM_LIBRARIES ${PHONE_ARM_SYSROOT}/usr/lib/arm-linux-gnueabi)
set(CMAKE_FIND_ROOT_PATH ${PHONE_ARM_SYSROOT})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_LIBRARY_ARCHITECTURE arm-linux-gnueabi)
set(CMAKE_CXX_STANDARD_LIBRARIES_INIT -Wl,-rpath-link,${PHONE_ARM_LIBRARIES})

set(CMAKE_CROSSCOMPILING_EMULATOR qemu-arm -L /usr/arm-linux-gnueabi -E LD_LIBRARY_PATH=${PHONE_ARM_LIBRARIES})
