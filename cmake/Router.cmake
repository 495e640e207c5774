# Cross-compiles the code that runs on the router. These are commands of their own, so that no build
# type or CXXFLAGS meant for the host can change the bytes that get flashed.

find_program(MIPS_CXX mips-linux-gnu-g++ REQUIRED)
find_program(MIPS_LD mips-linux-gnu-ld REQUIRED)
find_program(MIPS_NM mips-linux-gnu-nm REQUIRED)
find_program(MIPS_OBJCOPY mips-linux-gnu-objcopy REQUIRED)

# Only the compiler's own headers: glibc's do not compile with -msoft-float.
execute_process(COMMAND ${MIPS_CXX} -print-file-name=include
  OUTPUT_VARIABLE mips_include_dir OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)

set(ROUTER_DIR ${PROJECT_BINARY_DIR}/router)
file(MAKE_DIRECTORY ${ROUTER_DIR})

set(ROUTER_OPTIONS
  -EB -march=mips32r2 -mabi=32 -msoft-float
  -fno-pic -fno-pie -mno-abicalls -G0
  -ffreestanding -nostdinc -isystem ${mips_include_dir} -I${PROJECT_SOURCE_DIR}
  -fno-stack-protector -fno-asynchronous-unwind-tables -fno-unwind-tables
  -Os -ffunction-sections -fdata-sections
  # The architecture deprecates these branches, and the board's trace cannot follow them.
  -mno-branch-likely
  # The hand-off to the kernel is a tail call.
  -foptimize-sibling-calls
  # Nothing but texts may follow the code.
  -fno-jump-tables -fno-tree-switch-conversion
  # A loop must not turn into a call of memset or memcpy.
  -fno-tree-loop-distribute-patterns
  # loader.debug must not depend on where it was built.
  -g -ffile-prefix-map=${PROJECT_SOURCE_DIR}=.)
set(ROUTER_OPTIONS.c -x c -std=c11)
set(ROUTER_OPTIONS.S -Wa,--fatal-warnings)
set(ROUTER_OPTIONS.cpp -std=c++20 -fno-exceptions -fno-rtti ${WARNINGS})

function(router_compile source output)
  cmake_path(GET source FILENAME name)
  add_custom_command(OUTPUT ${output}
    COMMAND ${MIPS_CXX} ${ARGN} -MD -MF ${output}.d -MQ ${output} ${source} -o ${output}
    DEPENDS ${source} DEPFILE ${output}.d WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
    COMMENT "Cross-compiling ${name}" VERBATIM)
endfunction()

# Joins SOURCES, and the OBJECTS of earlier calls, into ${ROUTER_DIR}/<name>.o.
function(router_object name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SOURCES;OPTIONS;OBJECTS")
  set(inputs)
  foreach(source IN LISTS arg_SOURCES)
    cmake_path(ABSOLUTE_PATH source)
    cmake_path(GET source FILENAME file)
    cmake_path(GET source EXTENSION language)
    set(object ${CMAKE_CURRENT_BINARY_DIR}/${file}.mips.o)
    router_compile(${source} ${object}
      -c ${ROUTER_OPTIONS} ${ROUTER_OPTIONS${language}} ${arg_OPTIONS})
    list(APPEND inputs ${object})
  endforeach()
  foreach(object IN LISTS arg_OBJECTS)
    list(APPEND inputs ${ROUTER_DIR}/${object}.o)
  endforeach()
  add_custom_command(OUTPUT ${ROUTER_DIR}/${name}.o
    COMMAND ${MIPS_LD} --relocatable --fatal-warnings -o ${ROUTER_DIR}/${name}.o ${inputs}
    DEPENDS ${inputs} ${arg_OBJECTS} VERBATIM)
  add_custom_target(${name} ALL DEPENDS ${ROUTER_DIR}/${name}.o)
endfunction()

# Preprocesses a linker script into ${ROUTER_DIR}, so that it can include the memory map.
function(router_linker_script name script)
  router_compile(${CMAKE_CURRENT_SOURCE_DIR}/${script} ${ROUTER_DIR}/${script}
    -E -P -undef -nostdinc -x c -I${PROJECT_SOURCE_DIR})
  add_custom_target(${name} ALL DEPENDS ${ROUTER_DIR}/${script})
endfunction()
