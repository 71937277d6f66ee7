#pragma once
// Makes the data module through the application's form factory, at a
// correct password: it opens the four tables and, the application having no
// main form then, becomes its main form. An error passes on to the caller.

void createDataModule();
