# The fixture's layer folders and its one public header.
set(FOLDERS lower upper)
set(PUBLIC lower/Public.h)
