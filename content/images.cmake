# PLACEHOLDER until the art pipeline lands: eleven empty images so the system links.
set(out ${NOCTURNIA_GENERATED}/screen_data.cpp)
file(WRITE ${out} "#include \"screens/catalogue.h\"\nconst uint8_t screen_data[1] = {0};\n")
foreach(name viewer_frame main help picture1 picture5 picture4 picture6 picture7 picture2 picture3 credits)
  file(APPEND ${out} "const screen_image image_${name} = {screen_data, 0};\n")
endforeach()
set(NOCTURNIA_IMAGE_SOURCES ${out})
