# The LZMA SDK comes as sources. They are compiled where they are installed, never copied.
find_path(LZMA_SDK_DIR LzmaDec.c PATH_SUFFIXES lzma DOC "The folder with the LZMA SDK's C sources")

include(FindPackageHandleStandardArgs)
find_package_handle_standard_args(LzmaSdk
  REQUIRED_VARS LZMA_SDK_DIR
  REASON_FAILURE_MESSAGE "On Debian it is the package lzma-dev.")
