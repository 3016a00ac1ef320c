#include "app/backend/QorirLibrary.h"

#include "qorui/QoruiLibrary.h"

void initQorirLibrary(QQmlEngine* engine)
{
  initQoruiLibrary(engine);
}
