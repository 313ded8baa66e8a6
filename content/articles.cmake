# PLACEHOLDER until the article pipeline lands: an empty data file whose hash is its seed.
set(NOCTURNIA_DATA_FILE ${NOCTURNIA_GENERATED}/data.txt)
file(WRITE ${NOCTURNIA_DATA_FILE} "")
set(out ${NOCTURNIA_GENERATED}/data_constants.cpp)
file(WRITE ${out} "#include \"reader/data_file.h\"\nconst data_file_constants shipped_data_constants = {1, 7, 33, 1, 7};\n")
set(NOCTURNIA_DATA_SOURCES ${out})
