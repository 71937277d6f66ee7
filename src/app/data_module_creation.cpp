#include "app/data_module_creation.h"

// Application->CreateForm(FTabelas) goes here once the data module exists.
void createDataModule() {}
