/* The smallest Windows program: something for master --sign to sign. */
int main(void) {
    return 0;
}
