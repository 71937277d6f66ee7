#pragma once
// What a screen reader calls a control, where nothing on screen says it to
// the reader: a box beside its label, a button that shows only a picture.
// Without a name of its own a box takes the title of the group it stands
// in, so every box of a group would be read alike.

class QLabel;
class QString;
class QWidget;

// The label names the box: it becomes the label's buddy (the relation a
// reader follows), and the box's name is the label's text without its
// closing colon and access-key marks ("Data :" names the box "Data").
void NameByLabel(QLabel* label, QWidget* box);

// The name of a control from a sentence such as a hint ("Vai para a
// próxima página."): the sentence without its closing full stop.
QString NameFromSentence(const QString& sentence);
