// The local controller of a remote demonstration over its control socket.
#include <companions/sesdemo.h>

#include <companions/ubassert.h>
#include <companions/ubixspy.h>

struct sesdemo_t {
    insocket_t *control;
};

// Takes over the socket and sets the caller's pointer to NULL, leaving one owner. Without a socket
// the session still exists and answers 0.
sesdemo_t *sesdemo_crea(insocket_t **control)
{
    sesdemo_t *s = UBIXSPY_CALLOC(1, sesdemo_t);
    if (control != NULL) {
        s->control = *control;
        *control = NULL;
    }
    return s;
}

ubulong sesdemo_dame_hay_que_cambiar_el_modo(sesdemo_t *sesdemo)
{
    if (sesdemo == NULL || sesdemo->control == NULL)
        return 0;
    // Reads one byte at a time while data is waiting. Other bytes are discarded, and those after a
    // SESDEMO_TOMAR_CONTROL stay for the next call.
    while (insocket_hay_datos(sesdemo->control) == CIERTO) {
        unsigned char b = 0;
        if (insocket_recibe(sesdemo->control, &b, 1) == FALSO) {
            insocket_destruye(&sesdemo->control); // the controller went away
            return 0;
        }
        if (b == SESDEMO_TOMAR_CONTROL)
            return 1;
    }
    return 0;
}

void sesdemo_destruye(sesdemo_t **sesdemo)
{
    if (sesdemo == NULL || *sesdemo == NULL)
        return;
    insocket_destruye(&(*sesdemo)->control);
    UBIXSPY_FREE(sesdemo, sesdemo_t);
}
