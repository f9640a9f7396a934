/* The smallest Windows GUI program (linked with -mwindows): something for
   master --sign to sign, and the kit tests' Windows menu. */
int main(void) {
    return 0;
}
